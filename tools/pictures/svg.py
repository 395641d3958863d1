"""A small SVG writer: a canvas with defs, id-numbered gradients, filters and clip paths."""
from xml.sax.saxutils import escape

from . import fonts


def fmt(v):
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (name, escape(fmt(v), {'"': "&quot;"})))
    return " ".join(out)


def points(pts):
    return " ".join("%s,%s" % (fmt(float(x)), fmt(float(y))) for x, y in pts)


def path_from(pts, closed=True):
    d = "M" + " L".join("%s %s" % (fmt(float(x)), fmt(float(y))) for x, y in pts)
    return d + (" Z" if closed else "")


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._next_id = 0

    # ---- definitions -------------------------------------------------
    def new_id(self, prefix):
        self._next_id += 1
        return "%s%d" % (prefix, self._next_id)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        """stops: [(offset, colour) or (offset, colour, opacity)]; returns url(#id)."""
        gid = self.new_id("lg")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(float(st[0])), st[1], ' stop-opacity="%s"' % fmt(float(st[2])) if len(st) > 2 else "")
            for st in stops)
        self.defs.append('<linearGradient id="%s" %s>%s</linearGradient>' % (
            gid, attrs(x1=x1, y1=y1, x2=x2, y2=y2, gradientUnits=units), s))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        gid = self.new_id("rg")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(float(st[0])), st[1], ' stop-opacity="%s"' % fmt(float(st[2])) if len(st) > 2 else "")
            for st in stops)
        self.defs.append('<radialGradient id="%s" %s>%s</radialGradient>' % (
            gid, attrs(cx=cx, cy=cy, r=r, fx=fx, fy=fy, gradientUnits=units), s))
        return "url(#%s)" % gid

    def shadow(self, dx=0, dy=6, blur=6, opacity=0.6, colour="#000"):
        fid = self.new_id("sh")
        self.defs.append(
            '<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%" color-interpolation-filters="sRGB">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%s"/><feOffset dx="%s" dy="%s" result="o"/>'
            '<feFlood flood-color="%s" flood-opacity="%s"/><feComposite in2="o" operator="in"/>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
            % (fid, fmt(blur), fmt(dx), fmt(dy), colour, fmt(opacity)))
        return "url(#%s)" % fid

    def glow(self, colour, blur=10, opacity=0.9):
        """Coloured halo around the shape, shape kept on top."""
        fid = self.new_id("gl")
        self.defs.append(
            '<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%" color-interpolation-filters="sRGB">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%s" result="b"/>'
            '<feFlood flood-color="%s" flood-opacity="%s"/><feComposite in2="b" operator="in"/>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
            % (fid, fmt(blur), colour, fmt(opacity)))
        return "url(#%s)" % fid

    def rim_light(self, colour, inset, dx, dy, opacity=0.9):
        """A back light: a coloured strip along the edges that face (-dx, -dy), kept inside an outline
        `inset` units wide."""
        fid = self.new_id("rim")
        self.defs.append(
            '<filter id="%s" x="0" y="0" width="100%%" height="100%%" color-interpolation-filters="sRGB">'
            '<feMorphology in="SourceAlpha" operator="erode" radius="%s" result="core"/>'
            '<feOffset in="core" dx="%s" dy="%s" result="shifted"/>'
            '<feComposite in="core" in2="shifted" operator="out" result="edge"/>'
            '<feFlood flood-color="%s" flood-opacity="%s"/><feComposite in2="edge" operator="in" result="rim"/>'
            '<feMerge><feMergeNode in="SourceGraphic"/><feMergeNode in="rim"/></feMerge></filter>'
            % (fid, fmt(inset), fmt(dx), fmt(dy), colour, fmt(opacity)))
        return "url(#%s)" % fid

    def blur(self, amount):
        fid = self.new_id("bl")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, fmt(amount)))
        return "url(#%s)" % fid

    def clip(self, inner_svg):
        cid = self.new_id("cp")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, inner_svg))
        return "url(#%s)" % cid

    def mask(self, inner_svg, w=None, h=None):
        mid = self.new_id("mk")
        self.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%s" height="%s">%s</mask>'
                         % (mid, fmt(w or self.width), fmt(h or self.height), inner_svg))
        return "url(#%s)" % mid

    def pattern(self, w, h, inner_svg, transform=None):
        pid = self.new_id("pt")
        self.defs.append('<pattern id="%s" patternUnits="userSpaceOnUse" %s>%s</pattern>' % (
            pid, attrs(width=w, height=h, patternTransform=transform), inner_svg))
        return "url(#%s)" % pid

    # ---- drawing -----------------------------------------------------
    def add(self, s):
        self.body.append(s)
        return s

    def open(self, **kw):
        self.body.append("<g %s>" % attrs(**kw))

    def close(self):
        self.body.append("</g>")

    def rect(self, x, y, w, h, **kw):
        return self.add(el_rect(x, y, w, h, **kw))

    def circle(self, cx, cy, r, **kw):
        return self.add(el_circle(cx, cy, r, **kw))

    def poly(self, pts, **kw):
        return self.add(el_poly(pts, **kw))

    def path(self, d, **kw):
        return self.add('<path %s/>' % attrs(d=d, **kw))

    def text(self, x, y, s, size, **kw):
        return self.add(el_text(x, y, s, size, **kw))

    def image(self, x, y, w, h, href, **kw):
        """A raster picture (a data: URI or a file path) stretched over (x, y, w, h)."""
        return self.add('<image %s/>' % attrs(x=fmt(x), y=fmt(y), width=fmt(w), height=fmt(h), href=href,
                                               preserveAspectRatio="none", **kw))

    def fitted_text(self, x, y, s, max_width, max_size, font="display", weight="bold", spacing=0.0, **kw):
        """Text scaled down to fit max_width; returns the size used."""
        metrics = fonts.display() if font == "display" else fonts.body(weight)
        size = metrics.fit_size(s, max_width, max_size, spacing)
        self.add(el_text(x, y, s, size, font=font, weight=weight, spacing=spacing, **kw))
        return size

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>\n'
                % (self.width, self.height, self.width, self.height, "".join(self.defs), "".join(self.body)))


def el_rect(x, y, w, h, **kw):
    return '<rect %s/>' % attrs(x=x, y=y, width=w, height=h, **kw)


def el_circle(cx, cy, r, **kw):
    return '<circle %s/>' % attrs(cx=cx, cy=cy, r=r, **kw)


def el_poly(pts, **kw):
    return '<polygon %s/>' % attrs(points=points(pts), **kw)


def el_path(d, **kw):
    return '<path %s/>' % attrs(d=d, **kw)


FAMILIES = {"display": "Bebas Neue", "body": "Roboto"}
WEIGHTS = {"regular": 400, "medium": 500, "bold": 700, "black": 900}


def el_text(x, y, s, size, font="display", weight="bold", anchor="middle", spacing=0.0, **kw):
    """Text with baseline at y. Multi-line text (\\n) stacks lines downward at 1.1 em."""
    family = FAMILIES[font]
    w = 700 if font == "display" else WEIGHTS[weight]
    lines = s.split("\n")
    base = attrs(font_family=family, font_weight=w, font_size=size, text_anchor=anchor,
                 letter_spacing=spacing if spacing else None, **kw)
    if len(lines) == 1:
        return '<text %s %s>%s</text>' % (attrs(x=x, y=y), base, escape(s))
    spans = "".join('<tspan x="%s" y="%s">%s</tspan>' % (fmt(float(x)), fmt(float(y + i * size * 1.1)), escape(line))
                    for i, line in enumerate(lines))
    return '<text %s %s>%s</text>' % (attrs(x=x, y=y), base, spans)

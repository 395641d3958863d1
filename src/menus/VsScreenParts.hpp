#pragma once
// Pieces the older menus' VS screens share: picture sizes that read 0 for an empty picture, and the
// slide of the VS emblem and the loading picture, which every one of them draws alike.
#include "platform/gui.hpp"
#include "platform/render.hpp"

namespace kl::vs_screen {

inline float w_of(const AssetRef<Texture>& t) { return t ? static_cast<float>(t->width()) : 0.0f; }
inline float h_of(const AssetRef<Texture>& t) { return t ? static_cast<float>(t->height()) : 0.0f; }
inline int wi(const AssetRef<Texture>& t) { return t ? t->width() : 0; }
inline int hi(const AssetRef<Texture>& t) { return t ? t->height() : 0; }

// The emblem centred on the reference screen, dropping in from `vs_pos` above, and the loading picture
// rising from as far below.
inline void draw_emblem_and_loading(Gui& g, const AssetRef<Texture>& vs_img, const AssetRef<Texture>& loading_Tex,
                                    float vs_pos) {
  g.begin_group(Rect(0, vs_pos, 1280, 800));
  g.draw_texture(Rect(static_cast<float>(640 - wi(vs_img) / 2), static_cast<float>(400 - hi(vs_img) / 2), w_of(vs_img),
                      h_of(vs_img)),
                 vs_img);
  g.end_group();
  g.begin_group(Rect(0, -vs_pos, 1280, 800));
  g.draw_texture(Rect(static_cast<float>(640 - wi(loading_Tex) / 2), 500, w_of(loading_Tex), h_of(loading_Tex)), loading_Tex);
  g.end_group();
}

}  // namespace kl::vs_screen

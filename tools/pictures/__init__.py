"""The pictures (SVG written in Python, baked to PNG) and the GUI skins."""

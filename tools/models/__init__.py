"""The models, clip libraries, arenas, effects and their textures, and the checks on them."""

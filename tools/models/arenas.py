"""The fight stages, in the order the scenes cycle through them. Each stage is built in its own
file (stage_*.py) from the parts in arena_kit.py."""
from stage_dojo import dojo
from stage_rooftop import rooftop
from stage_street import street
from stage_temple import temple

ARENAS = [dojo, street, rooftop, temple]

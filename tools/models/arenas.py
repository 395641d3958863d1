"""The fight stages, in the order the scenes cycle through them. Each stage is built in its own
file (stage_*.py) from the parts in arena_kit.py."""
from .. import facts
from .stage_dojo import dojo
from .stage_rooftop import rooftop
from .stage_street import street
from .stage_temple import temple

BUILDERS = {"dojo": dojo, "street": street, "rooftop": rooftop, "temple": temple}
ARENAS = [BUILDERS[stage] for stage in facts.STAGES]

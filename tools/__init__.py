"""Kickline's asset generators and checks. Run them from the project root as modules, for example
`python3 -m tools.scenes.catalogue`; each folder's build.sh does that for its own assets."""

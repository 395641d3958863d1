"""The scenes, object templates, state machines and the scene catalogue."""

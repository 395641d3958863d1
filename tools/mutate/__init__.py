"""Every shipped data file mutated in every way, run headless."""

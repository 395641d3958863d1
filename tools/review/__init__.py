"""Framing review of whole matches, played headless."""

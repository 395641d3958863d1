"""The sound clips and music, and their measurements."""

"""The review sheets of the models, rendered by the game."""

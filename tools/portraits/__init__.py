"""The heroes rendered by the game itself, matted into the renders the pictures compose."""

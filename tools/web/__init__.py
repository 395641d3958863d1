"""The browser build's page: its layout under build/web/ and its icons."""

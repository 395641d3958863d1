"""Long soaks kept out of the tests."""

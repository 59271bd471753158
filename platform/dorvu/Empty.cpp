// Keeps the library linkable while it has no sources: delete with the first one.

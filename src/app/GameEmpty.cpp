// Placeholder so the game library has a source before the first subsystem lands.

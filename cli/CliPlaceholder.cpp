// Replaced by the command-line generator.

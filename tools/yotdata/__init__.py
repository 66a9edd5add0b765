"""Builders of the program data files from public catalogues."""

"""The checks of package.py, one module for each generator, each with
check(package, options)."""

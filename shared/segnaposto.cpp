// shared library

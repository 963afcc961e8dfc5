#!/bin/sh
# The objdump that BREVIX_OBJDUMP names, with a warning of its own on
# standard error first, as objdump prints one for a file that it reads
# but finds at fault, and exits 0 all the same.
echo "objdump: warning: the file's checksum does not match" >&2
exec "$BREVIX_OBJDUMP" "$@"

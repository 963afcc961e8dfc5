# The facts of the product, each written here alone; the version is
# project()'s. The version resource, the manual pages, the packages'
# metadata and texts are made from these, and the tests hold what cannot
# be made from them to them: the programs' banners as they run
# (<program>.VersionMatchesProject), and LICENSE, CHANGELOG, README.md and
# the packages' README template, which quotes the programs' output
# (docs.QuoteTheProductFacts). The build target update_expected writes
# the product names in those texts from here; the rights line and the
# maintainer are mended by hand.

# Who makes the programs, and the address that the packages give.
set(BREVIX_VENDOR "Brevix Audio Team")
set(BREVIX_CONTACT "audio-team@brevix.example")
# The rights line of both banners, in its two sentences, which a text of
# short lines gives one a line.
set(BREVIX_RIGHTS_HOLDER "Copyright (C) ${BREVIX_VENDOR}.")
set(BREVIX_RIGHTS_TERMS "Freeware. All rights reserved.")
set(BREVIX_RIGHTS "${BREVIX_RIGHTS_HOLDER} ${BREVIX_RIGHTS_TERMS}")

# The programs, each with the product name that its banner line begins
# with, and what its manual page's NAME line says of it after that name.
set(BREVIX_PROGRAMS brxenc brxdec)
set(BREVIX_PRODUCT_brxenc "Brevix Audio Encoding Utility")
set(BREVIX_PRODUCT_brxdec "Brevix Audio Decoder")
set(BREVIX_DESCRIPTION_brxenc "${BREVIX_PRODUCT_brxenc} for the console")
set(BREVIX_DESCRIPTION_brxdec "${BREVIX_PRODUCT_brxdec} for the console")

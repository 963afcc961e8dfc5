# Run by CPack once it has installed a package's files into its staging
# folder, before it packs them: gives every folder there the mode 755. An
# install makes each folder with the mode that it asks for less the umask
# of the one who packs, and every package records the folders' modes: a
# umask of 077 would ship folders that no one else may open, and bytes
# that depend on the packer.

file(CHMOD_RECURSE "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

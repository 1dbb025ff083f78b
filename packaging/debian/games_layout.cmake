# Run by CPack on the staged package: Debian keeps games in /usr/games, not /usr/bin.
# The binary finds its data at ../share/starlane from either folder.
foreach(root IN LISTS CPACK_TEMPORARY_INSTALL_DIRECTORY)
  file(GLOB_RECURSE _binary LIST_DIRECTORIES false "${root}/*/usr/bin/starlane" "${root}/usr/bin/starlane")
  foreach(b IN LISTS _binary)
    get_filename_component(_usr "${b}" DIRECTORY)
    get_filename_component(_usr "${_usr}" DIRECTORY)
    file(MAKE_DIRECTORY "${_usr}/games")
    file(RENAME "${b}" "${_usr}/games/starlane")
    file(REMOVE_RECURSE "${_usr}/bin")
  endforeach()
endforeach()

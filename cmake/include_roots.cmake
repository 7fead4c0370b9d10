# quenvik_include_root(TARGET PREFIX FOLDER): TARGET's headers are included as
# "PREFIX/name.h" and found in FOLDER. Each library's include root (a folder in the build
# tree) holds one link, PREFIX -> FOLDER, and reaches the libraries that link TARGET, so
# a source file sees only the headers of its own library and of those it links: the
# layering (base below settings, files and engine; the window on top; the sheet tool
# beside them) is kept by the build rather than by convention.
function(quenvik_include_root target prefix folder)
  set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
  get_filename_component(parent ${root}/${prefix} DIRECTORY)
  if(NOT IS_SYMLINK ${root}/${prefix})
    # A root that an older layout of the sources left (another prefix, whose link the new
    # one would lie inside) is laid out afresh; removing it removes links, not their targets.
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${folder} ${root}/${prefix} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

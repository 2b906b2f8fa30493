# The game's own asset bundles, as the NAME=PATH arguments of
# solitaire-tool bundle: both deal catalogues, backgrounds 0 to 3 (the files
# bgN.EXT of backgrounds_dir: PNG on the desktop, JPEG on the web) and card-face
# sets 0 and 1 (the generated folders of the resources). The desktop build and
# the web page's build pack the same list.
function(solitaire_bundle_inputs out_var backgrounds_dir background_ext)
  set(inputs
    gamedata/draw1=${PROJECT_SOURCE_DIR}/data/draw1.catalogue
    gamedata/draw3=${PROJECT_SOURCE_DIR}/data/draw3.catalogue)
  foreach(n 0 1 2 3)
    list(APPEND inputs bg/bg${n}=${backgrounds_dir}/bg${n}.${background_ext})
  endforeach()
  foreach(n 0 1)
    list(APPEND inputs cf/cardface${n}=${SOLITAIRE_RESOURCES_DIR}/cf/cardface${n})
  endforeach()
  set(${out_var} ${inputs} PARENT_SCOPE)
endfunction()

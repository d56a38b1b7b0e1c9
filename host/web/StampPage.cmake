# Writes the page's files for one build into OUT (run with cmake -P after ludo.js, ludo.wasm,
# ludo.data and the second data package ludo-rest.data with its loader ludo-rest.js are made): the
# build's version is the start of a SHA-256 over the game's files, the templates and the icons;
# the game's files are copied under names that carry it (ludo.<version>.js,
# ludo-rest.<version>.data; another build's copies are removed), and index.html and sw.js are
# written from their templates with it, beside the manifest and the icons. index.html also gets
# the two packages' sizes and the second one's SHA-256, which the page checks before using it.
#   cmake -DOUT=dir -DSRC=host/web -DICONS=dir -P StampPage.cmake
set(game_files ludo.js ludo.wasm ludo.data ludo-rest.js ludo-rest.data)
set(icons icon-192.png icon-512.png icon-maskable-512.png)
set(sums "")
foreach(f IN LISTS game_files)
  file(SHA256 ${OUT}/${f} sum)
  string(APPEND sums "${sum}")
endforeach()
foreach(f index.html sw.js manifest.webmanifest)
  file(SHA256 ${SRC}/${f} sum)
  string(APPEND sums "${sum}")
endforeach()
foreach(f IN LISTS icons)
  if(NOT EXISTS ${ICONS}/${f})
    message(FATAL_ERROR "The page's icons are missing from ${ICONS} (build ludo_web_icons natively)")
  endif()
  file(SHA256 ${ICONS}/${f} sum)
  string(APPEND sums "${sum}")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 12 LUDO_BUILD)

file(GLOB old ${OUT}/ludo.????????????.js ${OUT}/ludo.????????????.wasm ${OUT}/ludo.????????????.data
     ${OUT}/ludo-rest.????????????.js ${OUT}/ludo-rest.????????????.data)
foreach(f IN LISTS old)
  if(NOT f MATCHES "ludo(-rest)?\\.${LUDO_BUILD}\\.")
    file(REMOVE ${f})
  endif()
endforeach()
set(LUDO_FILES "'./', 'index.html', 'manifest.webmanifest'")
foreach(f IN LISTS game_files)
  string(REGEX REPLACE "^(ludo|ludo-rest)\\." "\\1.${LUDO_BUILD}." hashed ${f})
  file(COPY_FILE ${OUT}/${f} ${OUT}/${hashed} ONLY_IF_DIFFERENT)
  string(APPEND LUDO_FILES ", '${hashed}'")
endforeach()
foreach(f IN LISTS icons)
  file(COPY_FILE ${ICONS}/${f} ${OUT}/${f} ONLY_IF_DIFFERENT)
  string(APPEND LUDO_FILES ", '${f}'")
endforeach()
file(COPY_FILE ${SRC}/manifest.webmanifest ${OUT}/manifest.webmanifest ONLY_IF_DIFFERENT)
file(SIZE ${OUT}/ludo.data LUDO_MENU_SIZE)
file(SIZE ${OUT}/ludo-rest.data LUDO_REST_SIZE)
file(SHA256 ${OUT}/ludo-rest.data LUDO_REST_SHA256)
configure_file(${SRC}/index.html ${OUT}/index.html @ONLY)
configure_file(${SRC}/sw.js ${OUT}/sw.js @ONLY)
file(WRITE ${OUT}/build-version.txt "${LUDO_BUILD}\n")

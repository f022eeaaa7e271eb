# The browser build: the game as WebAssembly (cellbound.js and cellbound.wasm) that the page in
# web/ loads, and cellbound-checked.js, the same with Emscripten's run-time checks, which the
# tests play under node. Both wait for input with Asyncify: read_line returns to the browser's
# event loop until the page has a line. Every indirect call stays instrumented (never
# ASYNCIFY_IGNORE_INDIRECT): the console's calls are virtual.
#
# Asyncify instruments every function that may be on the stack while the game waits for a line,
# which doubles its code. cmake/web-asyncify-remove.txt lists the code that never is (the
# libraries' strings, containers, variants' and optionals' copies and ends, streams, locales,
# number formatting and JSON, the saved games' and world content's code, the beings' and items'
# rules, the line fitter, the command line, the undo history and the session's tally, and what
# the consoles print, which never read input): without its instrumentation the page
# loads a quarter less (make bench-web). A name there must never reach read_line: the
# browser build's sessions under node (make test-web) play the whole game through it.
set(CELLBOUND_WEB_ASYNCIFY_REMOVE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/web-asyncify-remove.txt)
set(CELLBOUND_WEB_LINK_OPTIONS
    -sASYNCIFY
    -sASYNCIFY_STACK_SIZE=65536
    -sASYNCIFY_REMOVE=@${CELLBOUND_WEB_ASYNCIFY_REMOVE}
    -sALLOW_MEMORY_GROWTH
    -sMODULARIZE
    -sEXPORT_NAME=createCellbound
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=FS,ENV
    -sMALLOC=emmalloc
    -lidbfs.js)

# The page's build runs in browsers only.
add_executable(cellbound src/web_main.cpp)
target_link_libraries(cellbound PRIVATE cellbound_game)
# Optimised once more after Asyncify has instrumented it: 1 % less to load (4 KB gzipped) for
# a few seconds more of linking (the checked build, for the tests, is left as it is).
target_link_options(cellbound PRIVATE ${CELLBOUND_WEB_LINK_OPTIONS} -sENVIRONMENT=web
                    -sBINARYEN_EXTRA_PASSES=-Oz)
set_target_properties(cellbound PROPERTIES LINK_DEPENDS ${CELLBOUND_WEB_ASYNCIFY_REMOVE})

# The tests' build also runs under node, with the working directory's real files (NODEFS).
add_executable(cellbound_checked src/web_main.cpp)
set_target_properties(cellbound_checked PROPERTIES OUTPUT_NAME cellbound-checked)
target_link_libraries(cellbound_checked PRIVATE cellbound_game)
target_link_options(cellbound_checked PRIVATE ${CELLBOUND_WEB_LINK_OPTIONS} -sENVIRONMENT=web,node
                    -lnodefs.js -sASSERTIONS)
set_target_properties(cellbound_checked PROPERTIES LINK_DEPENDS ${CELLBOUND_WEB_ASYNCIFY_REMOVE})

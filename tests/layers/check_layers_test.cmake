# The layering check on small trees: the real table over empty folders, one file or one change of
# the table per case, and the message the check must give for it.
# Run by ctest: cmake -DSOURCE_DIR=... -DWORK_DIR=... -P this.
cmake_policy(VERSION 3.25)
include(${SOURCE_DIR}/cmake/layers.cmake)
set(failures 0)

# case NAME FILE INCLUDE TABLE_LINES EXPECTED: FILE (under src/, or "" for none) includes
# INCLUDE; TABLE_LINES are added to the table; EXPECTED is a regular expression the output must
# match, or "PASS" when the check must pass.
function(check_case name file include table_lines expected)
  set(root ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  foreach(row ${SKIRMISH_LAYERS})
    file(MAKE_DIRECTORY ${root}/src/${row})
  endforeach()
  file(READ ${SOURCE_DIR}/cmake/layers.cmake table)
  # The arrows back up of the real code are not in these trees.
  file(WRITE ${root}/cmake/layers.cmake "${table}\nset(SKIRMISH_LAYERS_STILL_BACK_UP)\n${table_lines}\n")
  if(file)
    file(WRITE ${root}/src/${file} "#pragma once\n// a line\n#include <vector>\n${include}\n")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -P ${SOURCE_DIR}/cmake/check_layers.cmake
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  file(REMOVE_RECURSE ${root})
  if(expected STREQUAL "PASS")
    if(NOT rc EQUAL 0)
      message("${name}: the check failed on a tree that keeps the table:\n${out}")
      math(EXPR failures "${failures} + 1")
      set(failures ${failures} PARENT_SCOPE)
    endif()
  elseif(rc EQUAL 0 OR NOT out MATCHES "${expected}")
    message("${name}: exit ${rc}, expected a failure matching\n  ${expected}\nbut the check said:\n${out}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

check_case(Allowed shooting/a.cpp "#include \"level_flow/b.h\"" "" PASS)
check_case(PlatformAllowed platform/kits/a.cpp "#include \"platform/ui/b.h\"" "" PASS)
check_case(PlatformIncludesGame platform/ui/a.cpp "#include \"menus/b.h\""
           "" "src/platform/ui/a.cpp:4: #include \"menus/b.h\"  \\(the platform never includes the game")
check_case(PlatformIncludesProgram platform/sdk/a.h "#include \"app/session.h\""
           "" "src/platform/sdk/a.h:4: .*\\(the platform never includes")
check_case(SubsystemNotLinked guidance/a.cpp "  #  include <services/b.h>"
           "" "src/guidance/a.cpp:4: #  include <services/b.h>  \\(guidance does not link services: a link is written")
check_case(SubsystemBackUp core/a.cpp "#include \"shooting/b.h\""
           "" "\\(shooting stands on core: an arrow back up\\)")
check_case(GameIncludesProgram menus/a.cpp "#include \"app/play.h\"" "" "\\(the game never includes the program\\)")
check_case(ProgramIncludesFrontEnd app/a.cpp "#include \"frontend/window_app.h\""
           "" "src/app/a.cpp:4: .*\\(only src/frontend includes the front end")
check_case(PlatformBackUp platform/engine/a.h "#include \"platform/reflect/b.h\""
           "" "\\(platform/reflect stands on platform/engine: an arrow back up\\)")
check_case(PlatformSideways platform/physics/a.cpp "#include \"platform/ui/b.h\""
           "" "\\(platform/physics does not stand on platform/ui: its row in cmake/layers.cmake")
check_case(FolderWithoutRow platform/bus/a.cpp "#include \"platform/engine/b.h\""
           "" "src/platform/bus: a folder without a row in cmake/layers.cmake")
check_case(RowWithoutFolder "" "" "skirmish_layer(platform/gone platform/engine)"
           "the row platform/gone has no folder src/platform/gone")
check_case(Circle "" "" "set(SKIRMISH_LAYER_platform/save platform/kits)"
           "the rows lead from platform/save back to itself")
check_case(UnknownName "" "" "set(SKIRMISH_LAYER_platform/save platform/enginee)"
           "the row platform/save names platform/enginee, which is no row")
# An include back up listed to be taken out is reported without failing while it is still made;
# the same arrow from another file fails.
set(listed "set(SKIRMISH_LAYERS_STILL_BACK_UP platform/engine/world.h platform/reflect/type_registry.h)")
check_case(ListedBackUp platform/engine/world.h "#include \"platform/reflect/type_registry.h\"" "${listed}" PASS)
check_case(UnlistedBesideListed platform/engine/bus.h "#include \"platform/reflect/type_registry.h\"" "${listed}"
           "src/platform/engine/bus.h:4: .*\\(platform/reflect stands on platform/engine: an arrow back up\\)")
check_case(ListedBackUpGone "" "" "${listed}"
           "platform/engine/world.h platform/reflect/type_registry.h is listed as an include back up, but the file no longer makes it")
check_case(ListedButNotBackUp "" "" "set(SKIRMISH_LAYERS_STILL_BACK_UP platform/physics/a.h platform/ui/b.h)"
           "platform/physics/a.h platform/ui/b.h is listed as an include back up, but platform/ui does not stand on")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the layering check went wrong")
endif()
message("the layering check names each kind of wrong include")

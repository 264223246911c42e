# The layering table: a row for each folder under src/ (each service folder of the platform is a
# row of its own) naming the rows its files may include besides their own. Arrows point down
# only: no row reaches itself again through the rows it names. The game's rows are also its
# libraries' links. Included by CMakeLists.txt, and checked against every #include under src/ by
# cmake/check_layers.cmake (the ctest test Layers.IncludesFollowTheTable).

set(SKIRMISH_LAYERS)
set(SKIRMISH_SUBSYSTEMS)
macro(skirmish_layer name)
  list(APPEND SKIRMISH_LAYERS ${name})
  set(SKIRMISH_LAYER_${name} ${ARGN})
endmacro()
# A game subsystem: it may include the whole platform and the subsystems it links.
macro(skirmish_subsystem name)
  list(APPEND SKIRMISH_SUBSYSTEMS ${name})
  set(SKIRMISH_GAME_LINKS_${name} ${ARGN})
  skirmish_layer(${name} platform/* ${ARGN})
endmacro()

# The platform, bottom up; "platform" is the files directly in src/platform (declarations that
# every service shares).
skirmish_layer(platform)
skirmish_layer(platform/save)
skirmish_layer(platform/observe platform)
skirmish_layer(platform/trace platform/observe)
skirmish_layer(platform/engine platform platform/observe platform/save platform/trace)
skirmish_layer(platform/reflect platform/engine)
skirmish_layer(platform/physics platform platform/engine platform/reflect)
skirmish_layer(platform/tween platform platform/engine platform/reflect)
skirmish_layer(platform/render platform platform/engine platform/reflect)
skirmish_layer(platform/audio platform platform/engine platform/reflect platform/trace)
skirmish_layer(platform/app platform/engine platform/trace)
skirmish_layer(platform/content platform/engine platform/reflect)
skirmish_layer(platform/scenes platform/content platform/engine platform/reflect platform/trace)
skirmish_layer(platform/screens platform platform/engine platform/reflect platform/scenes platform/trace)
skirmish_layer(platform/ui platform platform/content platform/engine platform/reflect platform/trace)
skirmish_layer(platform/kits platform platform/audio platform/engine platform/physics platform/reflect platform/render
               platform/trace platform/tween platform/ui)
skirmish_layer(platform/sdk platform/app platform/content platform/engine platform/observe platform/trace)

# Includes that still point back up, each to be taken out: FILE HEADER, both under src/ (the
# header's row stands on the file's). The check reports them, and fails once one is gone so that
# its line goes too; any other include back up fails at once.
set(SKIRMISH_LAYERS_STILL_BACK_UP
    # World owns the type registry and asks it for a component's type.
    platform/engine/world.h platform/reflect/type_registry.h
    # The bus keys its listeners by the registry's event ids.
    platform/engine/event_bus.h platform/reflect/event_id.h)

# The game: core at the bottom; a subsystem reaches another only along a link written here.
skirmish_subsystem(core)
skirmish_subsystem(guidance core)
skirmish_subsystem(presentation core)
skirmish_subsystem(services core)
skirmish_subsystem(level_select core)
skirmish_subsystem(menus core services level_select)
skirmish_subsystem(level_flow core guidance services level_select menus)
skirmish_subsystem(shooting core level_select level_flow)

# The program stands on the whole game, and the window front end on top of everything.
skirmish_layer(app platform/* ${SKIRMISH_SUBSYSTEMS})
skirmish_layer(frontend platform/* ${SKIRMISH_SUBSYSTEMS} app)

# Plays one driver script on a fresh settings store, as a first-time player would start the game.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# Scripts named *_offscreen.aegis draw their frames (screenshots); the others run headless.
set(mode --headless)
if(SCRIPT MATCHES "_offscreen\\.aegis$")
  set(mode --offscreen)
endif()
# Scripts named *_local_ads.aegis play against the local ad service: its ads show on screen and
# are watched and closed as a player does.
set(ads)
if(SCRIPT MATCHES "_local_ads(_offscreen)?\\.aegis$")
  set(ads --ads local)
endif()
execute_process(COMMAND ${AEGIS} ${mode} ${ads} --store ${WORK}/settings.db --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed with exit status ${rc}")
endif()

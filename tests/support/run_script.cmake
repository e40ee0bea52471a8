# Plays one driver script on a fresh settings store, as a first-time player would start the game.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${AEGIS} --headless --store ${WORK}/settings.db --script ${SCRIPT}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed with exit status ${rc}")
endif()

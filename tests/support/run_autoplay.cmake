# The automatic player plays one mission headless on a fresh settings store; the mission must be won.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${AEGIS} --headless --store ${WORK}/settings.db --seed 7 --autoplay ${LEVEL}
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the automatic player did not win mission ${LEVEL} (exit status ${rc})")
endif()

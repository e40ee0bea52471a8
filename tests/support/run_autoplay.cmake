# The automatic player plays one mission headless on a fresh settings store and must win it within
# two tries, as a player who loses the hardest missions now and then retries them. Each try draws
# its reaction times from its own seed, so the two play differently; a loss on the first is printed.
set(won FALSE)
foreach(seed 7 8)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  execute_process(COMMAND ${AEGIS} --headless --store ${WORK}/settings.db --seed ${seed} --autoplay ${LEVEL}
                  WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE rc)
  if(rc EQUAL 0)
    set(won TRUE)
    break()
  endif()
  message(STATUS "mission ${LEVEL}: the try with seed ${seed} was lost (exit status ${rc})")
endforeach()
if(NOT won)
  message(FATAL_ERROR "the automatic player did not win mission ${LEVEL} in two tries")
endif()

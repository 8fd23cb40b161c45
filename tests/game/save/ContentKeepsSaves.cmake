# The content builder run over a game folder where a player has saved: every file of "Save/"
# and "spool/" keeps its bytes and its time, and nothing is added to those folders or taken
# from them. Run as: cmake -DBUILDER=<content_builder> -DWORK=<scratch folder> -P this file.
# A folder of this run's own: another test run may use the same build tree at the same time.
execute_process(COMMAND mktemp -d "${WORK}/content_keeps_saves.XXXXXX" OUTPUT_VARIABLE game
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make a scratch folder below ${WORK}")
endif()
set(kept Save/0_save.dat Save/0_evemap.dat Save/0_pazzle.dat spool/pazzle_0_pazzle.dat spool/pazzle_0_pazzle_id.dat)
foreach(f IN LISTS kept)
  file(WRITE "${game}/${f}" "kept ${f}")
  # An old time, so that a file written again in the same second still shows.
  execute_process(COMMAND touch -d 2001-02-03T04:05:06 "${game}/${f}")
  file(TIMESTAMP "${game}/${f}" before_${f} "%s" UTC)
endforeach()
file(GLOB_RECURSE listed_before RELATIVE "${game}" "${game}/Save/*" "${game}/spool/*")

# Twice: into a fresh folder, then over what the first run wrote.
foreach(run 1 2)
  execute_process(COMMAND "${BUILDER}" "${game}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "content_builder failed (run ${run}): ${status}")
  endif()
endforeach()

foreach(f IN LISTS kept)
  if(NOT EXISTS "${game}/${f}")
    message(FATAL_ERROR "${f} was deleted")
  endif()
  file(READ "${game}/${f}" bytes)
  if(NOT bytes STREQUAL "kept ${f}")
    message(FATAL_ERROR "${f} was changed: ${bytes}")
  endif()
  file(TIMESTAMP "${game}/${f}" after "%s" UTC)
  if(NOT after STREQUAL before_${f})
    message(FATAL_ERROR "${f} was written again")
  endif()
endforeach()
file(GLOB_RECURSE listed_after RELATIVE "${game}" "${game}/Save/*" "${game}/spool/*")
if(NOT listed_after STREQUAL listed_before)
  message(FATAL_ERROR "the save folders changed: ${listed_before} became ${listed_after}")
endif()
file(REMOVE_RECURSE "${game}")

# cmake -DENGINE=... -DGAME=... -P install.cmake
#
# Gives the game its demo loop, if the demo can be recorded here.
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/record ${ENGINE} ${GAME} ${GAME}/vx1/tour.dem RESULT_VARIABLE failed)
if(failed)
    message(STATUS "The demo could not be recorded on this machine, so the sample starts without its demo loop.")
else()
    file(WRITE ${GAME}/vx1/demos.cfg "startdemos tour\n")
endif()

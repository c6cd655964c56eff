# Runs `arbook run` without a display on a content folder of one scene, "Splash", and no
# configuration: the run must call itself headless and start with "Splash".
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/content/scenes/Splash.json "{\"objects\": []}")
execute_process(
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME=${WORK}/config
          ${ARBOOK} run --seconds 0.2 --content ${WORK}/content --data ${WORK}/data
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(all "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "arbook run ended with ${rc}:\n${all}")
endif()
foreach(expected "arbook: headless run" "Loaded scene \"Splash\"")
  string(FIND "${all}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "arbook run did not print ${expected}:\n${all}")
  endif()
endforeach()

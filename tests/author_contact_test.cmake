# The build setting TRAINER_AUTHOR_EMAIL through cmake/author_contact.cmake:
# each accepted address gives a header that compiles, as the trainer's sources
# are compiled, to the caption "Email:" and the address, byte for byte; each
# address with a control character is refused at configure time with a message.
#
#   cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<folder> -DCXX=<compiler>
#         -DCXX_FLAGS=<flags> -P author_contact_test.cmake

# Accepted: the default, a plain address, and what a C++ literal or CMake's
# own syntax treats specially. A case is a variable, as a list would split
# the ";".
set(accepted_1 "")
set(accepted_2 "author@example.com")
set(accepted_3 "say \"hi\"@example.com")
set(accepted_4 "C:\\mail\\")
set(accepted_5 "not a line break: \\n, \\\" or \\\\")
set(accepted_6 "a;b@example.com")
set(accepted_7 "@TRAINER_AUTHOR_EMAIL@ \${HEADER} ??= /* // */")
string(ASCII 127 delete)
set(refused_1 "author@example.com\n")
set(refused_2 "line\r\nbreak")
set(refused_3 "tab\there")
set(refused_4 "delete${delete}")

file(REMOVE_RECURSE ${WORK_DIR})
set(failures "")

function(write_header address case_dir)
  execute_process(
    COMMAND ${CMAKE_COMMAND} "-DTRAINER_AUTHOR_EMAIL=${address}"
            -DHEADER=${case_dir}/trainer/author_contact.h
            -P ${SOURCE_DIR}/cmake/author_contact.cmake
    RESULT_VARIABLE result ERROR_VARIABLE message)
  set(result "${result}" PARENT_SCOPE)
  set(message "${message}" PARENT_SCOPE)
endfunction()

foreach(index RANGE 1 7)
  set(address "${accepted_${index}}")
  set(case_dir ${WORK_DIR}/accepted_${index})
  write_header("${address}" ${case_dir})
  if(NOT result EQUAL 0)
    string(APPEND failures "[${address}] refused: ${message}\n")
    continue()
  endif()
  execute_process(
    COMMAND ${CXX} ${CXX_FLAGS} -std=c++20 -I${case_dir}
            ${SOURCE_DIR}/tests/author_contact_print.cpp -o ${case_dir}/print
    RESULT_VARIABLE result ERROR_VARIABLE message)
  if(NOT result EQUAL 0)
    string(APPEND failures "[${address}] does not compile: ${message}\n")
    continue()
  endif()
  execute_process(COMMAND ${case_dir}/print OUTPUT_VARIABLE caption RESULT_VARIABLE result)
  if(NOT result EQUAL 0 OR NOT caption STREQUAL "Email:${address}")
    string(APPEND failures "[${address}] gives the caption [${caption}]\n")
  endif()
endforeach()

foreach(index RANGE 1 4)
  set(address "${refused_${index}}")
  write_header("${address}" ${WORK_DIR}/refused_${index})
  if(result EQUAL 0 OR NOT message MATCHES "TRAINER_AUTHOR_EMAIL holds a line break")
    string(APPEND failures "[${address}] not refused with the message: ${message}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()

# trainer_write_author_contact(<address> <header>)
# Writes <header> from trainer/author_contact.h.in: 标签29's caption, "Email:"
# and <address> (the build setting TRAINER_AUTHOR_EMAIL), as a C++ string
# literal. Quotes, backslashes and question marks (which could start a
# trigraph, which the compiler warns of) are escaped; a control character, such
# as a line break, is refused, as the label shows one line.
#
# Also runs as a script, for the test of this escape:
#   cmake -DTRAINER_AUTHOR_EMAIL=<address> -DHEADER=<header> -P author_contact.cmake
set(TRAINER_AUTHOR_CONTACT_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/../trainer/author_contact.h.in)

function(trainer_write_author_contact address header)
  string(ASCII 1 first_control)
  string(ASCII 31 last_control)
  string(ASCII 127 delete)
  if(address MATCHES "[${first_control}-${last_control}${delete}]")
    message(FATAL_ERROR "TRAINER_AUTHOR_EMAIL holds a line break or another control character; "
                        "标签29 shows it after \"Email:\" on one line: give the address alone")
  endif()
  string(REPLACE "\\" "\\\\" literal "${address}")
  string(REPLACE "\"" "\\\"" literal "${literal}")
  string(REPLACE "?" "\\?" literal "${literal}")
  set(TRAINER_AUTHOR_EMAIL_LITERAL "${literal}")
  configure_file(${TRAINER_AUTHOR_CONTACT_TEMPLATE} ${header} @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  trainer_write_author_contact("${TRAINER_AUTHOR_EMAIL}" "${HEADER}")
endif()

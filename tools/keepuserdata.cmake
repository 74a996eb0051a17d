# Run by cmake --install before the shipped files go into the program folder. A program
# installed under ~/.local has its program folder where an earlier start of a build tree
# made the user's data folder (~/.local/share/brontavik): the shipped empty user file must
# not overwrite a user file that holds jobs, tanks or names. An empty one (an earlier
# install's) is replaced as usual.
set(target "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${BRONTAVIK_PROGRAM_FOLDER_DIR}/brontavikuserdata.db")
if(EXISTS "${target}")
  execute_process(
    COMMAND "${BRONTAVIK_SQLITE3}" -readonly "${target}"
            "SELECT (SELECT COUNT(*) FROM tblJobHeader) + (SELECT COUNT(*) FROM tblJobData)
                    + (SELECT COUNT(*) FROM tblEngineer) + (SELECT COUNT(*) FROM tblContractor)"
    OUTPUT_VARIABLE rows RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(rc EQUAL 0 AND rows GREATER 0)
    message(FATAL_ERROR "${target} holds a user's jobs or names, and installing here would overwrite "
                        "it with the empty user file. Move that folder's files elsewhere first (and "
                        "point the program at them with its database-path window), or install to "
                        "another prefix.")
  endif()
endif()

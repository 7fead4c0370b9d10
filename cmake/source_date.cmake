# The date of this source, for every date written into built files (the man pages' month,
# the metainfo's release date, the Debian changelog): SOURCE_DATE_EPOCH when the builder
# sets it, otherwise the last commit's date, so that two builds of one commit are byte for
# byte the same. Without either (a tarball outside git) it is the time of configuring.
# string(TIMESTAMP) honours SOURCE_DATE_EPOCH, which is why it is set here.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE _commit_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE _git_result ERROR_QUIET)
    if(_git_result EQUAL 0 AND _commit_epoch MATCHES "^[0-9]+$")
      set(ENV{SOURCE_DATE_EPOCH} ${_commit_epoch})
    endif()
  endif()
endif()
string(TIMESTAMP QUENVIK_SOURCE_EPOCH "%s" UTC)
string(TIMESTAMP QUENVIK_SOURCE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP QUENVIK_SOURCE_MONTH "%B %Y" UTC)
string(TIMESTAMP QUENVIK_SOURCE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)

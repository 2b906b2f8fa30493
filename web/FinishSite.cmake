# Finishes the page once everything else is built (cmake -P):
#   -DTEMPLATE=sw.js -DOUTPUT=<site>/sw.js -DSITE=<site> -DFILES=<site files;...>
# writes the service worker with the site's file list and a version taken from
# their content, and a gzip copy (NAME.gz) of each file that compresses.
set(hashes "")
set(names "")
foreach(file IN LISTS FILES)
  file(MD5 ${file} hash)
  string(APPEND hashes ${hash})
  file(RELATIVE_PATH name ${SITE} ${file})
  list(APPEND names "'${name}'")
  if(NOT file MATCHES "\\.png$")
    execute_process(COMMAND gzip -9 -k -f -n ${file} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip failed on ${file}")
    endif()
  endif()
endforeach()
string(MD5 VERSION "${hashes}")
string(SUBSTRING ${VERSION} 0 12 VERSION)
list(JOIN names ", " FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)

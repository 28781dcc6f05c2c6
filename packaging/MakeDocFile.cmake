# Writes OUTPUT, the gzip-compressed copy of INPUT that Debian expects of documentation:
# best compression and no file name or time stamp in the header, so the same input
# always gives the same bytes. With SCDOC set, INPUT is a manual page source that scdoc
# turns into roff first, dated DATE_EPOCH (seconds) rather than the day of the build.
# Usage: cmake -DINPUT=... -DOUTPUT=... [-DSCDOC=... -DDATE_EPOCH=...] -P MakeDocFile.cmake
set(text ${INPUT})
if(SCDOC)
    string(REGEX REPLACE "\\.gz$" "" text ${OUTPUT})
    set(ENV{SOURCE_DATE_EPOCH} ${DATE_EPOCH})
    execute_process(COMMAND ${SCDOC} INPUT_FILE ${INPUT} OUTPUT_FILE ${text}
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND gzip -9 --no-name --stdout ${text} OUTPUT_FILE ${OUTPUT}
                COMMAND_ERROR_IS_FATAL ANY)

# Copies the content folder SRC into DST; file(COPY) skips files that are up to date.
file(COPY "${SRC}/" DESTINATION "${DST}"
     PATTERN "CMakeLists.txt" EXCLUDE
     PATTERN "BuildVersionSettings.json" EXCLUDE)

# Copies the content folder SRC into DST; file(COPY) skips files that are up to date.
# Scenario layouts are the authoring sources of the official scenarios and do not ship;
# StreamingAssets is the build's own output (the scenarios package), never copied over.
file(COPY "${SRC}/" DESTINATION "${DST}"
     PATTERN "CMakeLists.txt" EXCLUDE
     PATTERN "BuildVersionSettings.json" EXCLUDE
     PATTERN "ScenarioLayouts" EXCLUDE
     PATTERN "StreamingAssets" EXCLUDE)

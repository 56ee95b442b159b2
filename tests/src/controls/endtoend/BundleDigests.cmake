# Writes the asset server's manifest of the packed effects bundle: Manifest.json lists it under
# the MD5 digest of its file. Run as: cmake -DDIR=<folder of the .amf file> -P BundleDigests.cmake
file(MD5 ${DIR}/DemoEffects.amf effects)
file(WRITE ${DIR}/Manifest.json "{\"DemoEffects\": \"${effects}\"}\n")

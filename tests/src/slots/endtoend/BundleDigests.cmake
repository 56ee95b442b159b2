# Writes the asset server's manifest of the packed slot bundle: Manifest.json lists it under
# the MD5 digest of its file. Run as: cmake -DDIR=<folder of the .amf file> -P BundleDigests.cmake
file(MD5 ${DIR}/DemoSlot.amf slot)
file(WRITE ${DIR}/Manifest.json "{\"DemoSlot\": \"${slot}\"}\n")

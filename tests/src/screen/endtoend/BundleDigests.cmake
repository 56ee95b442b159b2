# Writes the asset server's manifest of the packed demo screen bundles: Manifest.json lists each
# under the MD5 digest of its file. Run as: cmake -DDIR=<folder of the .amf files> -P BundleDigests.cmake
file(MD5 ${DIR}/DemoScreen.amf screen)
file(MD5 ${DIR}/DemoShared.amf shared)
file(MD5 ${DIR}/DemoBadge.amf badge)
file(WRITE ${DIR}/Manifest.json "{\"DemoScreen\": \"${screen}\", \"DemoShared\": \"${shared}\", \"DemoBadge\": \"${badge}\"}\n")

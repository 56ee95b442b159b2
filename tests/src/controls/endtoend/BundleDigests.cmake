# Writes the asset server's manifest of the packed bundles: Manifest.json lists each under the
# MD5 digest of its file. Run as: cmake -DDIR=<folder of the .amf files> -P BundleDigests.cmake
file(MD5 ${DIR}/DemoEffects.amf effects)
file(MD5 ${DIR}/DemoAnimation.amf animation)
file(MD5 ${DIR}/DemoContainer.amf container)
file(MD5 ${DIR}/DemoLabel.amf label)
file(MD5 ${DIR}/DemoText.amf text)
file(WRITE ${DIR}/Manifest.json "{\"DemoEffects\": \"${effects}\", \"DemoAnimation\": \"${animation}\", \"DemoContainer\": \"${container}\", \"DemoLabel\": \"${label}\", \"DemoText\": \"${text}\"}\n")

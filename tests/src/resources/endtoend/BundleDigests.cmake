# Writes the asset server's manifests of the packed demo bundles: Manifest.json lists Media and
# Shared under the MD5 digests of their files; ManifestChanged.json lists Shared under the
# digest of its changed build. Run as: cmake -DDIR=<folder of the .amf files> -P BundleDigests.cmake
file(MD5 ${DIR}/Media.amf media)
file(MD5 ${DIR}/Shared.amf shared)
file(MD5 ${DIR}/SharedChanged.amf changed)
file(WRITE ${DIR}/Manifest.json "{\"Media\": \"${media}\", \"Shared\": \"${shared}\"}\n")
file(WRITE ${DIR}/ManifestChanged.json "{\"Media\": \"${media}\", \"Shared\": \"${changed}\"}\n")

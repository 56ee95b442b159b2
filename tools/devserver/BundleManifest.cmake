# Writes an asset server's manifest: the entries of the content's manifest, then each packed
# bundle under the MD5 digest of its file. Run as:
#   cmake -DIN=<content manifest> -DOUT=<served manifest> -DBUNDLES=<name=file;...> -P BundleManifest.cmake
file(READ ${IN} manifest)
foreach(entry ${BUNDLES})
  string(FIND ${entry} "=" at)
  string(SUBSTRING ${entry} 0 ${at} name)
  math(EXPR from "${at} + 1")
  string(SUBSTRING ${entry} ${from} -1 path)
  file(MD5 ${path} digest)
  string(JSON manifest SET "${manifest}" "${name}" "\"${digest}\"")
endforeach()
file(WRITE ${OUT} "${manifest}\n")

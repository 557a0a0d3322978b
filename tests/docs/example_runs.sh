# Sourced by the example tests: runs each example file in a fresh folder of its own beside a
# copy of FILE_TO_COPY and compares its exit status with the number its first line gives.
#   run_examples WORK FILE_TO_COPY STATUS_LINE EXAMPLE...
# STATUS_LINE is the sed pattern of that first line with \([0-9][0-9]*\) for the status, and
# the caller's run_example FOLDER EXAMPLE runs one, its output on its streams. Prints a
# failing example with its output and returns 1 when any failed.
run_examples() {
  local work=$1 copy=$2 statusLine=$3 failed=0 count=0 example label expected folder status
  shift 3
  for example in "$@"; do
    count=$((count + 1))
    label=$(basename "$example")
    expected=$(sed -n "1s/^$statusLine\$/\\1/p" "$example" | tr -d '\r')
    if [ -z "$expected" ]; then
      echo "FAILED: $label does not begin with its exit status: $(head -n 1 "$example")"
      failed=1
      continue
    fi
    folder=$work/run-$count
    mkdir "$folder"
    cp "$copy" "$folder/"
    status=0
    run_example "$folder" "$example" >"$folder.out" 2>&1 || status=$?
    if [ "$status" -ne "$expected" ]; then
      echo "FAILED: $label ended with status $status, the text says $expected:"
      tr -d '\r' <"$example" | sed 's/^/    /'
      tr -d '\r' <"$folder.out" | sed 's/^/  | /'
      failed=1
    fi
  done
  [ "$failed" -eq 0 ] || return 1
  echo "$count examples passed"
}

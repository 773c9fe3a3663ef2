# The IPC objects a process of the test left behind.  Source it.
#   ipc_left PID SINCE   prints "shm ID" and "sem ID" for each object of
#                        process PID, started at or after SINCE (date +%s)
#   ipc_remove PID SINCE removes them
# Only the process's own objects count: segments by their creator (a removed
# one, key 0, still attached elsewhere, is not left), semaphore sets, which
# keep no creator, by the keys its block can have (the pid, then the pid
# plus multiples of 2^22, 16 in all, as shared/ogld_comm.h says), both made
# no earlier than the process.  What a killed run, or an earlier process of
# the same pid, left is not ours.
ipc_left() {
  awk -v p="$1" -v since="$2" 'NR > 1 && $1 != 0 && $5 == p && $14 >= since { print "shm", $2 }' /proc/sysvipc/shm
  awk -v p="$1" -v since="$2" 'NR > 1 && $10 >= since {
      for (k = 0; k < 16; k++) if ($1 == p + k * 4194304) { print "sem", $2; break }
    }' /proc/sysvipc/sem
}
ipc_remove() {
  local kind id
  ipc_left "$1" "$2" | while read -r kind id; do
    if [ "$kind" = shm ]; then ipcrm -m "$id"; else ipcrm -s "$id"; fi
  done
}

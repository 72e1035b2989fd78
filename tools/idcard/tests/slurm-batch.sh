#!/usr/bin/env bash
# idcard batch over a real Slurm cluster: a single node on this machine (munge,
# slurmctld and slurmd on localhost, every file of theirs in a scratch folder,
# all stopped at the end, whatever happens), the job-array script of docs/batch.md
# submitted over a manifest of parts the test makes, its shards merged, and
# the merged results checked against a local idcard batch of the same
# manifest. The parts are small, so that the array's tasks end in seconds
# even one at a time on a machine of two cores under the sanitizers.
#
#   slurm-batch.sh IDCARD MAKE_TEST_PARTS DOCS/BATCH.MD
#
# Exits 77 (skipped) only when Slurm's or munge's programs are not installed;
# a daemon that does not start, a job that does not end or results that
# differ fail.
set -euo pipefail

idcard=$1
make_test_parts=$2
doc=$3

# The daemons live in sbin, which a user's path may leave out.
export PATH="$PATH:/usr/sbin:/sbin"
for program in munged slurmctld slurmd sbatch sinfo; do
  if ! command -v "$program" >/dev/null; then
    echo "SKIP: $program is not installed (Debian: slurm-wlm, munge)"
    exit 77
  fi
done
if [ "$(id -u)" -ne 0 ]; then
  echo "FAIL: slurmd must run as root to start jobs; this test runs as $(id -un)"
  exit 1
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/pyx-slurm.XXXXXX")
pids=()
stop_cluster() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap stop_cluster EXIT

# The test's own output, which a waited-for command's redirection leaves
# alone.
exec 3>&1
fail() {
  {
    echo "FAIL: $*"
    local log
    for log in "$scratch"/*.log; do
      [ -f "$log" ] || continue
      echo "--- $log"
      tail -n 20 "$log"
    done
  } >&3
  exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 5))
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.2
  done
}

# munge, on a socket of its own with a fresh key.
mkdir -p "$scratch/munge" "$scratch/state" "$scratch/spool"
chmod 700 "$scratch/munge"
dd if=/dev/urandom of="$scratch/munge/munge.key" bs=1024 count=1 status=none
chmod 400 "$scratch/munge/munge.key"
socket="$scratch/munge/munge.socket"
munged --foreground --force --key-file="$scratch/munge/munge.key" \
  --socket="$socket" --pid-file="$scratch/munge/munged.pid" \
  --seed-file="$scratch/munge/munged.seed" \
  --log-file="$scratch/munged.log" &
pids+=($!)
wait_for 10 test -S "$socket" || fail "munged did not start"

port=$((20000 + RANDOM % 20000))
node=pyxnode
cat >"$scratch/slurm.conf" <<EOF
ClusterName=pyxtest
SlurmctldHost=$(hostname -s)(127.0.0.1)
SlurmctldPort=$port
SlurmdPort=$((port + 1))
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$socket
CredType=cred/munge
StateSaveLocation=$scratch/state
SlurmdSpoolDir=$scratch/spool
SlurmctldPidFile=$scratch/slurmctld.pid
SlurmdPidFile=$scratch/slurmd.pid
SlurmctldLogFile=$scratch/slurmctld.log
SlurmdLogFile=$scratch/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
NodeName=$node NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=pyx Nodes=$node Default=YES MaxTime=INFINITE State=UP
EOF
export SLURM_CONF="$scratch/slurm.conf"
slurmctld -D -c -f "$SLURM_CONF" >>"$scratch/slurmctld.log" 2>&1 &
pids+=($!)
slurmd -D -N "$node" -f "$SLURM_CONF" >>"$scratch/slurmd.log" 2>&1 &
pids+=($!)
# A daemon that ended fails at once, rather than at the wait's end.
node_idle() {
  local pid
  for pid in "${pids[@]}"; do
    kill -0 "$pid" 2>/dev/null || fail "a daemon ended (pid $pid)"
  done
  sinfo -h -n "$node" -o %T | grep -qx idle
}
wait_for 30 node_idle || fail "the node did not come up idle: $(sinfo -h -o '%T %E' 2>&1)"

# The job-array script of docs/batch.md, idcard on the path.
work="$scratch/work"
mkdir -p "$work/bin" "$work/results"
ln -s "$idcard" "$work/bin/idcard"
export PATH="$work/bin:$PATH"
awk '/^```sh$/ { inside = 1; block = ""; next }
     /^```$/ && inside { if (block ~ /#SBATCH --array/) printf "%s", block; inside = 0; next }
     inside { block = block $0 "\n" }' "$doc" >"$work/idcard-array.sh"
grep -q 'shard \$SLURM_ARRAY_TASK_ID/' "$work/idcard-array.sh" ||
  fail "no job-array script in $doc"
merge=$(grep '^idcard batch --merge' "$doc" | grep -v DIR | head -1)
[ -n "$merge" ] ||
  fail "no merge command in $doc"
mkdir -p "$work/parts"
"$make_test_parts" "$work/parts" >/dev/null || fail "the test parts could not be made"
{
  echo file
  for round in 1 2 3 4; do
    for part in "$work"/parts/*.step; do echo "$part"; done
  done
} >"$work/parts.csv"

cd "$work"
started=$SECONDS
# A task's status is its batch's: 1 when a part failed its check.
submitted=0
timeout 90 sbatch --wait --quiet idcard-array.sh || submitted=$?
[ "$submitted" -le 1 ] || fail "the job array did not end well (sbatch --wait: $submitted)"
shards=$(ls -d results/shard-* | wc -l)
[ "$shards" -eq "$(grep -o 'array=0-[0-9]*' idcard-array.sh | cut -d- -f2 | awk '{ print $1 + 1 }')" ] ||
  fail "$shards shard folders for the array's tasks"
set +e
eval "$merge" >merged.txt
merged_status=$?
idcard batch parts.csv --out local >local.txt 2>/dev/null
local_status=$?
set -e
echo "array of $shards tasks and merge: $((SECONDS - started)) s"
cat merged.txt

# The same verdicts, rows and errors, whatever each job took.
normal() { sed -E 's/"seconds":[0-9.]+,//' "$1" | sort; }
diff <(normal local/results.jsonl) <(normal results/all/results.jsonl) ||
  fail "the merged results differ from a local batch's"
[ "$merged_status" -eq "$local_status" ] ||
  fail "merge exit status $merged_status, local $local_status"
[ "$(head -1 merged.txt)" = "$(head -1 local.txt)" ] ||
  fail "summaries differ: $(head -1 merged.txt) / $(head -1 local.txt)"
rows=$(wc -l <local/results.jsonl)
[ "$rows" -eq "$(($(wc -l <parts.csv) - 1))" ] || fail "$rows results for the manifest"
echo "PASS: $rows rows, merged from $shards Slurm tasks, equal a local batch"

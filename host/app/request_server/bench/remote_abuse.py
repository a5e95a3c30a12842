#!/usr/bin/env python3
"""Abuse runs against a loopback singer request server: slow clients, drip,
malformed requests at a fixed rate and bearer-token guessing. Bounded runs."""
import argparse, os, random, socket, statistics, threading, time

def exchange(port, data, timeout=5.0):
    s = socket.create_connection(("127.0.0.1", port), timeout=timeout)
    if data:
        s.sendall(data)
    got = b""
    try:
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            got += chunk
    except OSError:
        pass
    s.close()
    return got

def status(reply):
    return int(reply[9:12]) if reply.startswith(b"HTTP/1.1 ") else 0

def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

def rss_kb(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS"):
            return int(line.split()[1])
    return 0

def poll_health(port, stop, latencies, every):
    while not stop.is_set():
        start = time.perf_counter()
        if status(exchange(port, b"GET /health HTTP/1.1\r\n\r\n")) == 200:
            latencies.append((time.perf_counter() - start) * 1000)
        time.sleep(every)

def p99(values):
    return statistics.quantiles(values, n=100)[98] if len(values) >= 2 else float("nan")

def slow_clients(port):
    idle = [socket.create_connection(("127.0.0.1", port)) for _ in range(64)]
    time.sleep(0.5)
    start = time.perf_counter()
    busy = exchange(port, b"")
    print(f"65th connection: {status(busy)} after {(time.perf_counter() - start) * 1000:.2f} ms")
    time.sleep(31)
    closed = 0
    for s in idle:
        s.settimeout(1)
        try:
            closed += s.recv(1) == b""
        except socket.timeout:
            pass
        except OSError:
            closed += 1
        s.close()
    print(f"idle connections aborted at 30 s without bytes: {closed}/64")
    start = time.perf_counter()
    code = status(exchange(port, b"GET /health HTTP/1.1\r\n\r\n"))
    print(f"new connection: {code} after {(time.perf_counter() - start) * 1000:.2f} ms")

def drip(port, pid):
    conns = []
    for _ in range(60):
        s = socket.create_connection(("127.0.0.1", port))
        s.sendall(b"a" * 131000)
        s.setblocking(False)
        conns.append(s)
    stop, latencies = threading.Event(), []
    poller = threading.Thread(target=poll_health, args=(port, stop, latencies, 0.1))
    cpu0, t0 = cpu_seconds(pid), time.perf_counter()
    poller.start()
    end = t0 + 20
    open_conns = list(conns)
    while time.perf_counter() < end and open_conns:
        for s in list(open_conns):
            try:
                s.send(b"a")
            except OSError:
                open_conns.remove(s)
        time.sleep(0.005)
    stop.set(); poller.join()
    cpu = (cpu_seconds(pid) - cpu0) / (time.perf_counter() - t0) * 100
    print(f"drip: host CPU {cpu:.1f}% of one core, /health p99 {p99(latencies):.2f} ms, "
          f"{len(open_conns)} of 60 still dripping at the end")
    for s in conns:
        s.close()

WIRE = [
    (b"GET /" + b"a" * (131072 - 18) + b" HTTP/1.1\r\n\r\n", 414),  # admitted by size, target too long
    (b"GET /" + b"a" * (131072 - 17) + b" HTTP/1.1\r\n\r\n", 413),
    (b"POST / HTTP/1.1\r\nContent-Length: -5\r\n\r\n", 400),
    (b"POST / HTTP/1.1\r\nContent-Length:\r\n\r\n", 400),
    (b"POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello!", 400),
    (b"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 400),
    (b"GET / HTTP/1.1\r\n\r\nGET / HTTP/1.1\r\n\r\n", 400),
    (b"GET / HTTP/1.1\r\nA: 1\r\n b\r\n\r\n", 400),
    (b"GET http://x/ HTTP/1.1\r\n\r\n", 400),
    (b"GET / HTTP/1.2\r\n\r\n", 400),
    (b"GET /# HTTP/1.1\r\n\r\n", 400),
    (b"GET /a b HTTP/1.1\r\n\r\n", 400),
    (b"GET /" + b"a" * 2048 + b" HTTP/1.1\r\n\r\n", 414),
    (b"GET /%00 HTTP/1.1\r\n\r\n", 404),
]

def wire(port, pid, seconds, rate):
    rss0, wrong, sent = rss_kb(pid), 0, 0
    start = time.perf_counter()
    while time.perf_counter() - start < seconds:
        request, expected = WIRE[sent % len(WIRE)]
        wrong += status(exchange(port, request)) != expected
        sent += 1
        delay = start + sent / rate - time.perf_counter()
        if delay > 0:
            time.sleep(delay)
    print(f"wire table: {sent} requests in {seconds} s, {wrong} with a wrong status, "
          f"RSS {rss0} -> {rss_kb(pid)} kB")

def tokens(port, count, clients):
    stop, latencies = threading.Event(), []
    poller = threading.Thread(target=poll_health, args=(port, stop, latencies, 0.01))
    poller.start()
    results = {}
    lock = threading.Lock()
    def run(n):
        seen = {}
        for _ in range(n):
            token = "%032x" % random.getrandbits(128)
            code = status(exchange(port, b"GET /api/operations HTTP/1.1\r\nAuthorization: Bearer " +
                                   token.encode() + b"\r\n\r\n"))
            seen[code] = seen.get(code, 0) + 1
        with lock:
            for k, v in seen.items():
                results[k] = results.get(k, 0) + v
    workers = [threading.Thread(target=run, args=(count // clients,)) for _ in range(clients)]
    for w in workers: w.start()
    for w in workers: w.join()
    stop.set(); poller.join()
    print(f"token guessing: {sorted(results.items())}, /health p99 {p99(latencies):.2f} ms")

if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--token", default="")
    args = parser.parse_args()
    slow_clients(args.port)
    drip(args.port, args.pid)
    wire(args.port, args.pid, 30, 1000)
    tokens(args.port, 100000, 8)

"""Headless Chromium for the report's tests and its screenshot: prints a page to PDF, takes a
screenshot, and returns what the browser logged about the page."""
import os
import shutil
import subprocess
import tempfile
import time

# Debian's Chromium; QAV_CHROMIUM names another (or none, to see the test skip).
CHROMIUM = os.environ.get("QAV_CHROMIUM", "/usr/bin/chromium")

# What the browser logs about a page: its console, where a script's errors and every load that
# the page's content policy blocks land (the report's policy blocks every load, so a load the
# page would try shows here; a load that merely fails is not logged at this level).
PAGE_ERRORS = (":CONSOLE", "Content Security Policy")


def available():
    return os.access(CHROMIUM, os.X_OK)


def _flags(profile):
    flags = [
        "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--hide-scrollbars", "--user-data-dir=" + profile, "--enable-logging=stderr", "--v=0",
    ]
    if os.geteuid() == 0:  # the sandbox cannot start as root
        flags.append("--no-sandbox")
    return flags


# How long the last run's print to PDF took, for the test's output.
last_pdf_seconds = 0.0


def dom(page, timeout=60):
    """The page as the browser has it once loaded (its serialized DOM)."""
    profile = tempfile.mkdtemp(prefix="qav-chromium-")
    try:
        result = subprocess.run(
            [CHROMIUM] + _flags(profile) + ["--dump-dom", "file://" + os.path.abspath(page)],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=timeout)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    return result.stdout


def run(page, screenshot=None, pdf=None, size=(1000, 2000), timeout=60):
    """Opens page (a path) once per output asked for; returns the log lines that concern it."""
    url = "file://" + os.path.abspath(page)
    errors = []
    for option, path in (("--screenshot=", screenshot), ("--print-to-pdf=", pdf)):
        if path is None:
            continue
        profile = tempfile.mkdtemp(prefix="qav-chromium-")
        try:
            extra = ["--window-size=%d,%d" % size] if option == "--screenshot=" else [
                "--no-pdf-header-footer"]
            start = time.monotonic()
            result = subprocess.run(
                [CHROMIUM] + _flags(profile) + extra + [option + os.path.abspath(path), url],
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=timeout)
            if option == "--print-to-pdf=":
                global last_pdf_seconds
                last_pdf_seconds = time.monotonic() - start
        finally:
            shutil.rmtree(profile, ignore_errors=True)
        log = result.stdout + result.stderr
        errors += [line for line in log.splitlines() if any(e in line for e in PAGE_ERRORS)]
        if result.returncode != 0 or not os.path.exists(path):
            errors.append("chromium exited with %d and wrote no %s" % (result.returncode, path))
    return errors

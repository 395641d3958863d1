"""The balance harness: fixed strategies and the autoplay bot against every ladder fight."""

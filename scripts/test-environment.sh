# Sourced by the commands that run the tests: windows offscreen, and Chromium without its sandbox
# (the tests run as root on CI) and without its background traffic.
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox --disable-gpu --disable-background-networking --disable-component-update --disable-sync --no-first-run"

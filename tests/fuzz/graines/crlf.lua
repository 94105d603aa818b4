screen.drawLine(SCREEN_UP, 0, 0, 5, 5, Color.new(1, 2, 3))
if Keys.held.A then
    screen.drawFillRect(SCREEN_DOWN, 10, 20, 60, 50, Color.new(31, 0, 0))
end

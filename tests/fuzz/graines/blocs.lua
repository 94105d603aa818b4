if not Keys.newPress.A or Stylus.X > 10 and Stylus.X < 10 + 50 and
Stylus.Y > 20 and Stylus.Y < 20 + 30 then
    screen.drawLine(SCREEN_UP, 0, 0, 5, 5, Color.new(1, 2, 3))
    while Stylus.held do
        screen.drawFillRect(SCREEN_DOWN, 10, 20, 60, 50, Color.new(31, 0, 0))
        if not (Stylus.X <= 100 and Stylus.Y<= 50) then


        end
    end
end
while Keys.held.Up do


end

screen.drawLine(SCREEN_UP, 0, 0, 5, 5, Color.new(1, 2, 3))
screen.drawFillRect(SCREEN_DOWN, 10, 20, 60, 50, Color.new(31, 0, 0))
fond = Canvas.new()
cadre = Canvas.newRect(5, 6, 105, 46, Color.new(0, 16, 31))
Canvas.add(fond, cadre);
Canvas.draw(SCREEN_UP, fond, 0, 0)
Canvas.destroy(fond)
fond = nil
logo = Image.load("/images/titre.png", VRAM)
screen.blit(SCREEN_UP, 64, 32, logo)
Image.destroy(logo)
logo = nil
local fin = 1
